; dog: the N template clashes with its lex atom (513).
\w dog
\c N

; cyc: the second equation joins a node with its own child (514).
\w cyc
\c V
\f <a c> = <b> <a> = <b>
