; analysis data of a small language
\ca N V
\maxp 1
\maxi 1
