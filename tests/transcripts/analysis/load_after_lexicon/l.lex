\w the
\c DET

\w cat
\c N
\f sg

\w sleeps
\c V
\f sg
