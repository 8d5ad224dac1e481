\u a
\l INITIAL
\a #
