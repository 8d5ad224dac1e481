\u abc
\l INITIAL
\a #
\g thing
