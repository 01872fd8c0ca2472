#pragma once

class TMainForm;

// The log-in step of the start-up: shows the log-in window modally. Sets the
// current user id (-1 when nobody logged in) and, on success, the current-user
// record, the actions' rights, the title and the ribbon. Returns true when a
// user is logged in.
bool Bejelentkeztet(TMainForm &mainForm);
