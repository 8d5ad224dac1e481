; Analysis data for a small fragment of English morphology: noun and verb
; roots, an inflectional suffix on each, and a verbal prefix re-.
\ca N V Det
\ccl uninflected Det
\maxp 1
\maxs 2
\cat suffix
\scl sib s x z sh ch
\mcl vowelsfx PAST
; a suffix attaches to what the morpheme before it made
\st Agree left tocategory is current fromcategory
; at most one inflection
\st OneInflection NOT left type is suffix
; every root but a determiner is inflected (a null suffix for the unmarked forms)
\ft Inflected IF current type is root THEN (right type is suffix OR current fromcategory is member uninflected)
; a prefix makes what its root is
\ft PrefixAgree IF current type is prefix THEN current tocategory is right fromcategory
