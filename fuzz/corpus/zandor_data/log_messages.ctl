\ca N V N
\maxr 0
\maxs 0
\pt
\rd xx
\mcl M
