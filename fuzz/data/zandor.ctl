\ca N V Adj Adv
\ccl NV N V
\ccl ALL [NV] Adj Adv
\maxp 2
\maxi 1
\maxs 3
\maxr 2
\cr N N
\ap long short
\mp irr
\mcl PL s es
\pcl P . , ;
\scl C b c d g
\scl V a e i o
\pah un re
\rt R1 left category is N
\st R1
\mcc PL +/ _ ~[PL]
\dicdecap
\strcheck abcdefghijklmnopqrstuvwxyz
