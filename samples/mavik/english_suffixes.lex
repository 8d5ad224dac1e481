\lf 0
\lx INITIAL
\alt Start

\lf 0
\lx NSUF
\alt #
\gl SG
\fea sg

\lf +s
\lx NSUF
\alt #
\gl PL
\fea pl

\lf 0
\lx VSUF
\alt #
\gl BASE
\fea base

\lf +s
\lx VSUF
\alt #
\gl 3SG
\fea sg3

\lf +ed
\lx VSUF
\alt #
\gl PAST
\fea past

\lf +ing
\lx VSUF
\alt #
\gl PROG
\fea prog

\lf 0
\lx ASUF
\alt #
\gl POS
\fea pos

\lf +er
\lx ASUF
\alt #
\gl CMP
\fea cmp

\lf +est
\lx ASUF
\alt #
\gl SUP
\fea sup

\lf +ly
\lx ASUF
\alt #
\gl ADV
\fea adv

\lf 0
\lx LSUF
\alt #
\gl POS
\fea pos

\lf +ly
\lx LSUF
\alt #
\gl ADV
\fea adv

