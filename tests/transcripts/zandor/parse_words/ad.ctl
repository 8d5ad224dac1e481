\ca N V
\maxp 1
\maxs 2
\cat suffix
\st Once NOT left type is suffix
\st Agree left tocategory is current fromcategory
