; The lexicon of the English fragment: roots of nouns (N), verbs (V) and
; adjectives (A, and AL for those that take only -ly), and their suffixes.
; The word starts with a null morpheme in INITIAL that leads to the roots.
ALTERNATION Start N V A AL
ALTERNATION Noun NSUF
ALTERNATION Verb VSUF
ALTERNATION Adj ASUF
ALTERNATION AdjL LSUF
FIELDCODE lf U
FIELDCODE lx L
FIELDCODE alt A
FIELDCODE gl G
FIELDCODE fea F
FEATURES sg pl base sg3 past prog pos cmp sup adv
INCLUDE english_suffixes.lex
INCLUDE english_roots.lex
END
