<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Velbrin {version} 版</source>
        <translation>Velbrin version {version}</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>关于 Velbrin</source>
        <translation>About Velbrin</translation>
    </message>
</context>
<context>
    <name>AppResources</name>
    <message>
        <source>关于 Velbrin(&amp;A)...</source>
        <translation>&amp;About Velbrin...</translation>
    </message>
</context>
<context>
    <name>FileChooser</name>
    <message>
        <source>打开</source>
        <translation>Open recording</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Choose output name</translation>
    </message>
</context>
<context>
    <name>MainDialog</name>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>压缩</source>
        <translation>Encode</translation>
    </message>
    <message>
        <source>WAV文件:</source>
        <translation>WAV file:</translation>
    </message>
    <message>
        <source>生成目录:</source>
        <translation>Output:</translation>
    </message>
    <message>
        <source>输出文件</source>
        <translation>Output files</translation>
    </message>
    <message>
        <source>.out(wav格式,可试听)</source>
        <translation>.out (WAV, to listen)</translation>
    </message>
    <message>
        <source>压缩比</source>
        <translation>Ratio</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>最优编码</source>
        <translation>Optimal</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>View</translation>
    </message>
    <message>
        <source>ADPCM 压缩软件V{version}  压缩比 1:4</source>
        <translation>ADPCM Compressor V{version}  Ratio 1:4</translation>
    </message>
    <message>
        <source>bebug: 解码器的起始预测值以 128 (8:2 时为 154) 为基数, 不勾选则以 0 为基数</source>
        <translation>bebug: the decoder's first prediction is based at 128 (154 for 8:2); unticked, at 0</translation>
    </message>
    <message>
        <source>所有文件</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>音频文件</source>
        <translation>Audio files</translation>
    </message>
    <message>
        <source>头文件注释用 UTF-8</source>
        <translation>UTF-8 comments in headers</translation>
    </message>
    <message>
        <source>文件名无法用GBK表示: %1</source>
        <translation>The file name cannot be written in GBK: %1</translation>
    </message>
    <message>
        <source>后置滤波: 不用</source>
        <translation>Post filter: off</translation>
    </message>
    <message>
        <source>后置滤波: 逐个录音选择</source>
        <translation>Post filter: chosen per clip</translation>
    </message>
    <message>
        <source>后置滤波: 两点平均</source>
        <translation>Post filter: two-tap mean</translation>
    </message>
    <message>
        <source>后置滤波: %1</source>
        <translation>Post filter: %1</translation>
    </message>
</context>
<context>
    <name>PreviewTexts</name>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>预览(&amp;P)...</source>
        <translation>&amp;Preview...</translation>
    </message>
    <message>
        <source>最优编码</source>
        <translation>Optimal encoder</translation>
    </message>
    <message>
        <source>逐段寻找误差最小的编码序列: 数据大小不变, 解码器不变, 音质更好, 编码较慢</source>
        <translation>Searches, segment by segment, the code sequence of least error: same data size, same decoder, better sound, slower encoding</translation>
    </message>
    <message>
        <source>原声</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>播放结果</source>
        <translation>Player output</translation>
    </message>
    <message>
        <source>差值 (±%1)</source>
        <translation>Difference (±%1)</translation>
    </message>
    <message>
        <source>%1 个采样, %2 s</source>
        <translation>%1 samples, %2 s</translation>
    </message>
    <message>
        <source>adpcm_ 数组: 8:4 %1 字节, 8:2 %2 字节</source>
        <translation>adpcm_ array: 8:4 %1 bytes, 8:2 %2 bytes</translation>
    </message>
    <message>
        <source>标准编码</source>
        <translation>Standard encoder</translation>
    </message>
    <message>
        <source>信噪比</source>
        <translation>Signal to noise</translation>
    </message>
    <message>
        <source>裁去首尾静音</source>
        <translation>Trim the silence around the clip</translation>
    </message>
    <message>
        <source>去掉开头和结尾无声的采样 (低于 -45 dBFS), 第一个声音前保留 5 ms</source>
        <translation>Drop the leading and trailing samples that carry nothing (below -45 dBFS), keeping 5 ms before the first sound</translation>
    </message>
    <message>
        <source>音量归一化</source>
        <translation>Normalize the volume</translation>
    </message>
    <message>
        <source>编码前放大音量小的录音, 放大到编码器在 0 或 255 处不会跳变为止</source>
        <translation>Raise a quiet recording before it is coded, as far as the coders take it without wrapping at 0 or 255</translation>
    </message>
    <message>
        <source>无误差</source>
        <translation>no error</translation>
    </message>
    <message>
        <source>%1 (对照原录音; 对照 8 位采样 %2)</source>
        <translation>%1 against the recording (%2 against the 8-bit samples)</translation>
    </message>
    <message>
        <source>%1 (对照原录音)
对照 8 位采样 %2</source>
        <translation>%1 (the recording)
%2 (its 8-bit samples)</translation>
    </message>
    <message>
        <source>转换时削波的采样: %1</source>
        <translation>Samples clipped in the conversion: %1</translation>
    </message>
    <message>
        <source>选区 %1 s – %2 s (%3 个采样), 信噪比 %4</source>
        <translation>Selection %1 s – %2 s (%3 samples), signal to noise %4</translation>
    </message>
    <message>
        <source>请在主窗口中打开 WAV 文件, 或把录音拖到这里</source>
        <translation>Open a WAV file in the main window, or drop a recording here</translation>
    </message>
    <message>
        <source>正在计算...</source>
        <translation>Computing...</translation>
    </message>
    <message>
        <source>播放原声</source>
        <translation>Play input</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>空格 播放/停止   A/B 原声/结果   滚轮或 Ctrl +/- 缩放   ←/→ Home/End 移动   拖动 选区</source>
        <translation>Space play/stop   A/B input/output   wheel or Ctrl +/- zoom   ←/→ Home/End move   drag select</translation>
    </message>
    <message>
        <source>没有音频输出设备, 无法播放</source>
        <translation>No audio output device: nothing can be played</translation>
    </message>
    <message>
        <source>音频输出设备不支持 8 位单声道 8000 Hz, 无法播放</source>
        <translation>The audio output device does not take 8-bit mono 8000 Hz: nothing can be played</translation>
    </message>
    <message>
        <source>播放失败</source>
        <translation>Playback failed</translation>
    </message>
</context>
<context>
    <name>SystemMenu</name>
    <message>
        <source>关闭(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
</context>
</TS>
