\ca N V
\ap long
\maxs 2
\st Open (current morphname is PL
\st Stray current morphname is PL ) OR left type is root
\st Mixed current morphname is PL AND FOR_ALL_LEFT LEFT type is root
\st Undef current property is short OR left tocategory is Adj
\st Number current orderclass > 1x
\st Lonely FOR_SOME_LEFT left type is root
\st Neighbour next word is the
\st Good NOT left type is suffix
\ft Good
\ft Missing
