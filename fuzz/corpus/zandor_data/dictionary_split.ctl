\ca N V Adj   ; the categories
\maxp 1
\maxi 1
\maxs 2
\mp plural
