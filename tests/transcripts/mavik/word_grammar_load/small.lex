; A few roots of the sample fragment, and a noun whose suffixes are missing.
ALTERNATION Start N V A
ALTERNATION Noun NSUF
ALTERNATION Verb VSUF
ALTERNATION Adj ASUF
ALTERNATION Broken NOTHING
FIELDCODE lf U
FIELDCODE lx L
FIELDCODE alt A
FIELDCODE gl G
FIELDCODE fea F
FEATURES sg pl base sg3 past prog pos cmp sup adv
INCLUDE small_entries
END
