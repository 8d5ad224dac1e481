\w run
\c N
\f sg

\w run
\c V

\w twice
\c N
\f sg

\w twice
\c N
\f sg

\w sheep
\c N
\f Num

\w walking
\c V
\f Participle Nominal Num

\w same
\c N
\f Num Num sg
