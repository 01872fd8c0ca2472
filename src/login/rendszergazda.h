#pragma once

// Re-creates the administrator "rendszergazda" (run before every log-in):
// a missing row is inserted with the installation's initial administrator
// password, an existing one only gets its full name back (its password is
// kept; one without any password gets the initial one). Then its own rights
// are replaced by one right per action of the main window, tag 0 included.
void RendszergazdaUjraGeneral();
