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

\lf dog
\lx N
\alt Noun
\gl dog

\lf fox
\lx N
\alt Noun
\gl fox

\lf walk
\lx V
\alt Verb
\gl walk

\lf bake
\lx V
\alt Verb
\gl bake

\lf stop*
\lx V
\alt Verb
\gl stop

\lf happy
\lx A
\alt Adj
\gl happy

\lf tax
\lx N
\alt Broken
\gl tax

