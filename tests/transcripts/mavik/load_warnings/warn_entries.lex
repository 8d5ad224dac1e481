\u ab
\l INITIAL
\a Next

\u
\l INITIAL
\a #
\g nothing

\u az
\l INITIAL
\a #
\g bad

\u b
\l SUFFIX
\a Nowhere
\g b

\u b
\l SUFFIX
\a #
\f pl du

\u b
\a #
\g nolexicon
