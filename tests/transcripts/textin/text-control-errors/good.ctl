\wfc '
