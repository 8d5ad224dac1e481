\c N
\f sg

\w
\c N

\w nocat
\f sg

\w nocat2
\c
\g gloss

\w open
\c N
\f <head num

\w noequal
\c N
\f <head num> sg

\w eqbefore
\c N
\f <head = num>

\w empty
\c N
\f < > = x

\w novalue
\c N
\f <num> =

\w clash
\c N
\f <num> = sg <num> = pl

\w coref
\c N
\f <a> = x <b> = y <a> = <b>

\w unknown
\c N
\f NotATemplate sg

\w cyc
\c N
\f <a> = <a b>
