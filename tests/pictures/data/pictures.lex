; Words with glosses (Spanish-like forms with English glosses, and a few
; words that an HTML page must escape or that are not ASCII).
\w el
\c Det
\g the
\f 3sg

\w un
\c Det
\g a
\f 3sg

\w hombre
\c N
\g man
\f 3sg

\w perro
\c N
\g dog
\f 3sg

\w perros
\c N
\g dogs
\f pl

\w niño
\c N
\g child
\f 3sg

\w telescopio
\c N
\g telescope
\f 3sg

\w parque
\c N
\g park
\f 3sg

\w R&B
\c N
\g <music>
\f 3sg

\w 日本
\c PN
\g Japan
\f 3sg

\w Kim
\c PN
\g "Kim"
\f 3sg

\w vio
\c V
\g saw

\w duerme
\c V
\g sleeps
\f 3sg

\w duermen
\c V
\g sleep
\f pl

\w con
\c P
\g with

\w en
\c P
\g in
