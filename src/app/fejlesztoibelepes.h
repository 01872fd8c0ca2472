#pragma once

// DEVELOPMENT SWITCH, compiled only with the CMake option FUMARO_DEV_LOGIN
// (never in Release builds): logs in the administrator "rendszergazda" without
// a password by reading its row. Stands in for the log-in window until that
// exists. Shows a message and returns false when there is no such user.
bool FejlesztoiBelepes();
