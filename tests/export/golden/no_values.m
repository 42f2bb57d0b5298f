t=0:1:-1;
y=[];
plot(t,y,'r');