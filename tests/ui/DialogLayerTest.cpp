// The dialog layer: dialog units, fonts, radio groups and data exchange, on a small template.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QtTest>
#include <array>

#include "ui/DataExchange.h"
#include "ui/DialogFont.h"
#include "ui/DialogUnits.h"
#include "ui/FileChoice.h"
#include "ui/MinimizedIconOrigin.h"
#include "ui/TemplateDialog.h"

namespace velbrin::ui {
namespace {

using enum ControlKind;

// Two radio groups back to back: the second starts where the first ends.
constexpr std::array kControls{
    ControlTemplate{10, Edit, "", {4, 4, 60, 12}, kTabStop},
    ControlTemplate{11, CheckBox, "box", {4, 20, 60, 10}, kTabStop},
    ControlTemplate{20, RadioButton, "a", {4, 34, 30, 10}, kStartsGroup},
    ControlTemplate{21, RadioButton, "b", {4, 46, 30, 10}, kPlain},
    ControlTemplate{22, RadioButton, "c", {4, 58, 30, 10}, kPlain},
    ControlTemplate{30, RadioButton, "x", {40, 34, 30, 10}, kStartsGroup},
    ControlTemplate{31, RadioButton, "y", {40, 46, 30, 10}, kPlain},
};
constexpr DialogTemplate kTemplate{.id = 1,
                                   .caption = "test",
                                   .width = 80,
                                   .height = 80,
                                   .fontFace = "宋体",
                                   .fontPoints = 10,
                                   .controls = kControls};

class ExchangeDialog : public TemplateDialog {
 public:
  ExchangeDialog() : TemplateDialog(kTemplate) {}

  QString text;
  std::int32_t box = 0;
  std::int32_t first = 0;
  std::int32_t second = 0;

 protected:
  void DoDataExchange(DataExchange& exchange) override {
    exchange.Text(10, text);
    exchange.Check(11, box);
    exchange.Radio(20, first);
    exchange.Radio(30, second);
  }
};

QAbstractButton* Button(const TemplateDialog& dialog, int id) {
  return qobject_cast<QAbstractButton*>(dialog.Control(id));
}

QList<int> CheckedIds(const TemplateDialog& dialog) {
  QList<int> ids;
  for (int id : {20, 21, 22, 30, 31}) {
    if (Button(dialog, id)->isChecked()) {
      ids.append(id);
    }
  }
  return ids;
}

}  // namespace

class DialogLayerTest : public QObject {
  Q_OBJECT

 private slots:
  void roundsLikeMulDiv_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<int>("expected");
    QTest::newRow("exact") << 8 << 7 << 4 << 14;
    QTest::newRow("half rounds up") << 1 << 6 << 4 << 2;
    QTest::newRow("half rounds away from zero") << -1 << 6 << 4 << -2;
    QTest::newRow("below half rounds down") << 5 << 13 << 8 << 8;
    QTest::newRow("dialog height 178 at 14 px") << 178 << 14 << 8 << 312;
  }
  void roundsLikeMulDiv() {
    QFETCH(int, number);
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(int, expected);
    QCOMPARE(MulDiv(number, numerator, denominator), expected);
  }

  void convertsRectanglesByTheirEdges_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("pixelWidth");
    // Base x of 6 pixels: one unit is 1.5 pixels.
    QTest::newRow("first unit") << 0 << 1 << 0 << 2;
    QTest::newRow("the next one touches it") << 1 << 1 << 2 << 1;
    QTest::newRow("a wide control") << 174 << 39 << 261 << 59;
  }
  void convertsRectanglesByTheirEdges() {
    QFETCH(int, x);
    QFETCH(int, width);
    QFETCH(int, left);
    QFETCH(int, pixelWidth);
    const QRect pixels = ToPixels(DialogRect{x, 8, width, 8}, DialogBaseUnits{6, 13});
    QCOMPARE(pixels.x(), left);
    QCOMPARE(pixels.width(), pixelWidth);
    QCOMPARE(pixels.y(), 13);
    QCOMPARE(pixels.height(), 13);
  }

  void centresTheMinimisedIcon_data() {
    QTest::addColumn<int>("client");
    QTest::addColumn<int>("expected");
    QTest::newRow("40") << 40 << 4;
    QTest::newRow("33: the odd pixel goes right") << 33 << 1;
    QTest::newRow("30: rounds toward zero") << 30 << 0;
  }
  void centresTheMinimisedIcon() {
    QFETCH(int, client);
    QFETCH(int, expected);
    QCOMPARE(MinimizedIconOrigin(QSize(client, client), QSize(32, 32)), QPoint(expected, expected));
  }

  void choosesAnInstalledFont_data() {
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("the face itself") << QStringList{"Noto Sans CJK SC", "宋体"} << "宋体";
    QTest::newRow("its English name") << QStringList{"Noto Sans CJK SC", "SimSun"} << "SimSun";
    QTest::newRow("a CJK stand-in")
        << QStringList{"DejaVu Sans", "Noto Sans CJK SC"} << "Noto Sans CJK SC";
    QTest::newRow("none: the matcher's turn") << QStringList{"DejaVu Sans"} << "宋体";
  }
  void choosesAnInstalledFont() {
    QFETCH(QStringList, installed);
    QFETCH(QString, expected);
    QCOMPARE(ChooseFontFamily(QStringLiteral("宋体"), installed), expected);
  }

  void takesTheTitleOfAChosenFile_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("header") << "/clips/tone.h"
                            << "tone";
    QTest::newRow("another extension") << "/clips/song.wav"
                                       << "song";
    QTest::newRow("only the last extension goes") << "/clips/take.2.h"
                                                  << "take.2";
    QTest::newRow("no extension") << "/clips/tone"
                                  << "tone";
  }
  void takesTheTitleOfAChosenFile() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    const FileChoice choice = FileChoice::FromPath(path);
    QCOMPARE(choice.fullPath, path);
    QCOMPARE(choice.title, title);
  }

  void splitsRadioButtonsIntoTheirGroups() {
    ExchangeDialog dialog;
    QVERIFY(dialog.RadioGroup(20) != nullptr);
    QCOMPARE(dialog.RadioGroup(20)->buttons().size(), 3);
    QCOMPARE(dialog.RadioGroup(30)->buttons().size(), 2);
    QCOMPARE(dialog.RadioGroup(21), nullptr);

    QTest::mouseClick(Button(dialog, 21), Qt::LeftButton);
    QTest::mouseClick(Button(dialog, 31), Qt::LeftButton);
    QTest::mouseClick(Button(dialog, 22), Qt::LeftButton);
    QCOMPARE(CheckedIds(dialog), (QList<int>{22, 31}));
  }

  void exchangesValuesBothWays() {
    ExchangeDialog dialog;
    dialog.text = QStringLiteral("abc");
    dialog.box = 1;
    dialog.first = 2;
    dialog.second = -1;
    dialog.CopyFieldsToControls();
    QCOMPARE(qobject_cast<QLineEdit*>(dialog.Control(10))->text(), QStringLiteral("abc"));
    QVERIFY(Button(dialog, 11)->isChecked());
    QCOMPARE(CheckedIds(dialog), (QList<int>{22}));

    dialog.text.clear();
    dialog.box = 0;
    dialog.first = 7;
    dialog.second = 7;
    dialog.CopyControlsToFields();
    QCOMPARE(dialog.text, QStringLiteral("abc"));
    QCOMPARE(dialog.box, 1);
    QCOMPARE(dialog.first, 2);
    QCOMPARE(dialog.second, -1);
  }

  void loadingMinusOneClearsASelectedGroup() {
    ExchangeDialog dialog;
    QTest::mouseClick(Button(dialog, 20), Qt::LeftButton);
    dialog.first = -1;
    dialog.second = -1;
    dialog.CopyFieldsToControls();
    QCOMPARE(CheckedIds(dialog), QList<int>{});
    dialog.first = 0;
    dialog.CopyControlsToFields();
    QCOMPARE(dialog.first, -1);
    // Still a group after being relaxed: selecting one clears the other.
    QTest::mouseClick(Button(dialog, 20), Qt::LeftButton);
    QTest::mouseClick(Button(dialog, 21), Qt::LeftButton);
    QCOMPARE(CheckedIds(dialog), QList<int>{21});
  }
};

}  // namespace velbrin::ui

QTEST_MAIN(velbrin::ui::DialogLayerTest)
#include "DialogLayerTest.moc"
