\ca N V
\maxp 1
\maxs 1
