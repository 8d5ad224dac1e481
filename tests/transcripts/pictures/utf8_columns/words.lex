; Each word with a gloss; some with features of their own.
\w el
\c Det
\g the

\w niño
\c N
\g child
\f klein

\w Größe
\c N
\g size
\f groß

\w 日本
\c N
\g Japan
\f fern

\w 東京の人
\c N
\g Tokyo-person

\w de
\c P
\g of

\w duerme
\c V
\g sleeps

\w ama
\c V
\g loves

\w 行く
\c V
\g goes
