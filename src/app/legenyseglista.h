#pragma once

class TAltalanosBongeszesForm;

// The crew list: every crew member in an editable list. Made ready but not
// shown (tests drive it as it is).
TAltalanosBongeszesForm *LegenysegListaKeszit();
// Makes the list, shows it modally and lets it go.
void LegenysegListaMegjelenit();
