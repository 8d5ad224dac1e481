Text input control of a made-up language.
\wfc ' #
\wfcs -- '
\luwfc a A e E i I o O u U y I
\luwfcs ng NG ng Ng
\luwfcs x
\noincap
\maxdecap 20
\maxdecap 40
\scl V a e i o u
\scl C [V] b
\scl C p
\ch "x" "ks" / [V] _ // between vowels
\ch "q" "k" / [W] _
\ch "y" "i" / _ [V] ... # # comment here
\ch 'a' 'b' / a a
\incl \id \tx
\excl \no
\format \
\format .
\ambig
\dsc +
\barchar !
\barcodes abc de
