; Test lexicon for t.grm.
\w dog
\c N
\f 3sg

\w dogs
\c N
\f pl

\w sleeps
\c V
\f 3sg

\w sleep
\c V
\f pl

\w New York
\c PN
\f 3sg

\w York
\c PN
\f 3sg

\w York,
\c PN
\f 3sg

\w a1
\c A
\f ABC

\w b1
\c B
\f DEFH
