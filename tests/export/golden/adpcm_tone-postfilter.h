//== PCM/ADPCM 数据文件
//== 作者:Morvek 
//== 时间:2008.3.7  14:5 
//压缩比:8:4   压缩后数据大小: 12

#define size_adpcm_tone  24 //采样数据大小  时间长度:0.003000 s
#define valpred_adpcm_tone  0x80  //valpred初始值
#define postfilter_adpcm_tone  1  //后置滤波: 0 无, 1 两点平均 (y + y1 + 1) >> 1

flash unsigned char adpcm_tone[]={
0x00,0x11,0x22,0x33,0x44,0x55,0x66,0x77,0x88,0x99,    //1
0xaa,0xbb
};
