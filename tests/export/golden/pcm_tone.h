//== PCM/ADPCM 数据文件
//== 作者:Morvek 
//== 时间:2008.3.7  14:5 
//压缩比:8:2   压缩后数据大小: 10

#define size_pcm_tone  10 //采样数据大小  时间长度:0.001250 s
#define valpred_pcm_tone  0x9a  //valpred初始值

flash unsigned char pcm_tone[]={
0x80,0x7f,0x7e,0x7d,0x80,0x83,0x86,0x89,0x8c,0x8f
    //1
};
