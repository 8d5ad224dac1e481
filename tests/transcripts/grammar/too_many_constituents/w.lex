\w w
\c W

\w z
\c Z
