#include "ui/PreviewTexts.h"

#include <QCoreApplication>
#include <array>
#include <cstddef>

namespace velbrin::ui {
namespace {

struct TextRow {
  PreviewText id;
  const char* chinese;  // UTF-8; the translation gives the other language
};

// clang-format off
constexpr std::array kTexts{
    TextRow{PreviewText::WindowTitle,        QT_TRANSLATE_NOOP("PreviewTexts", "预览")},
    TextRow{PreviewText::MenuItem,           QT_TRANSLATE_NOOP("PreviewTexts", "预览(&P)...")},
    TextRow{PreviewText::OptimalEncoder,     QT_TRANSLATE_NOOP("PreviewTexts", "最优编码")},
    TextRow{PreviewText::OptimalEncoderTip,  QT_TRANSLATE_NOOP("PreviewTexts", "逐段寻找误差最小的编码序列: 数据大小不变, 解码器不变, 音质更好, 编码较慢")},
    TextRow{PreviewText::Trim,               QT_TRANSLATE_NOOP("PreviewTexts", "裁去首尾静音")},
    TextRow{PreviewText::TrimTip,            QT_TRANSLATE_NOOP("PreviewTexts", "去掉开头和结尾无声的采样 (低于 -45 dBFS), 第一个声音前保留 5 ms")},
    TextRow{PreviewText::Normalize,          QT_TRANSLATE_NOOP("PreviewTexts", "音量归一化")},
    TextRow{PreviewText::NormalizeTip,       QT_TRANSLATE_NOOP("PreviewTexts", "编码前放大音量小的录音, 放大到编码器在 0 或 255 处不会跳变为止")},
    TextRow{PreviewText::LaneInput,          QT_TRANSLATE_NOOP("PreviewTexts", "原声")},
    TextRow{PreviewText::LaneDecoded,        QT_TRANSLATE_NOOP("PreviewTexts", "播放结果")},
    TextRow{PreviewText::LaneDifference,     QT_TRANSLATE_NOOP("PreviewTexts", "差值 (±%1)")},
    TextRow{PreviewText::Seconds,            "%1 s"},
    TextRow{PreviewText::SampleCount,        QT_TRANSLATE_NOOP("PreviewTexts", "%1 个采样, %2 s")},
    TextRow{PreviewText::ArrayBytes,         QT_TRANSLATE_NOOP("PreviewTexts", "adpcm_ 数组: 8:4 %1 字节, 8:2 %2 字节")},
    TextRow{PreviewText::RatioFourBit,       "8:4"},
    TextRow{PreviewText::RatioTwoBit,        "8:2"},
    TextRow{PreviewText::EncoderStandard,    QT_TRANSLATE_NOOP("PreviewTexts", "标准编码")},
    TextRow{PreviewText::EncoderOptimal,     QT_TRANSLATE_NOOP("PreviewTexts", "最优编码")},
    TextRow{PreviewText::SnrTitle,           QT_TRANSLATE_NOOP("PreviewTexts", "信噪比")},
    TextRow{PreviewText::SnrDb,              "%1 dB"},
    TextRow{PreviewText::SnrInfinite,        QT_TRANSLATE_NOOP("PreviewTexts", "无误差")},
    TextRow{PreviewText::SnrAgainstRecording, QT_TRANSLATE_NOOP("PreviewTexts", "%1 (对照原录音; 对照 8 位采样 %2)")},
    TextRow{PreviewText::SnrCell,            QT_TRANSLATE_NOOP("PreviewTexts", "%1 (对照原录音)\n对照 8 位采样 %2")},
    TextRow{PreviewText::ChosenMark,         "%1 ◀"},
    TextRow{PreviewText::Clipped,            QT_TRANSLATE_NOOP("PreviewTexts", "转换时削波的采样: %1")},
    TextRow{PreviewText::Selection,          QT_TRANSLATE_NOOP("PreviewTexts", "选区 %1 s – %2 s (%3 个采样), 信噪比 %4")},
    TextRow{PreviewText::NoRecording,        QT_TRANSLATE_NOOP("PreviewTexts", "请在主窗口中打开 WAV 文件, 或把录音拖到这里")},
    TextRow{PreviewText::Computing,          QT_TRANSLATE_NOOP("PreviewTexts", "正在计算...")},
    TextRow{PreviewText::PlayInput,          QT_TRANSLATE_NOOP("PreviewTexts", "播放原声")},
    TextRow{PreviewText::PlayDecoded,        QT_TRANSLATE_NOOP("PreviewTexts", "播放结果")},
    TextRow{PreviewText::Stop,               QT_TRANSLATE_NOOP("PreviewTexts", "停止")},
    TextRow{PreviewText::KeyHelp,            QT_TRANSLATE_NOOP("PreviewTexts", "空格 播放/停止   A/B 原声/结果   滚轮或 Ctrl +/- 缩放   ←/→ Home/End 移动   拖动 选区")},
    TextRow{PreviewText::NoAudioDevice,      QT_TRANSLATE_NOOP("PreviewTexts", "没有音频输出设备, 无法播放")},
    TextRow{PreviewText::FormatNotSupported, QT_TRANSLATE_NOOP("PreviewTexts", "音频输出设备不支持 8 位单声道 8000 Hz, 无法播放")},
    TextRow{PreviewText::AudioFailed,        QT_TRANSLATE_NOOP("PreviewTexts", "播放失败")},
};
// clang-format on

static_assert(
    [] {
      for (std::size_t i = 0; i < kTexts.size(); ++i) {
        if (static_cast<std::size_t>(kTexts[i].id) != i) {
          return false;
        }
      }
      return true;
    }(),
    "kTexts lists every text once, in the order of PreviewText");
static_assert(kTexts.size() == static_cast<std::size_t>(PreviewText::AudioFailed) + 1,
              "every text has its row");

}  // namespace

QString Text(PreviewText id) {
  return QCoreApplication::translate("PreviewTexts", kTexts[static_cast<std::size_t>(id)].chinese);
}

}  // namespace velbrin::ui
