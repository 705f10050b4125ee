#pragma once

// "telgrp.dat": the machine-wide settings, 1032 bytes, in `systemSettings`.

namespace tav {

// Reads the file; when it is missing or shorter than the block, the defaults
// stand instead. A printer resolution of 0 is read as 600 and a dial-up
// setting of 0 as 5. Returns 0 when the file was read, −1 for the defaults.
int LoadSystemSettings();

// Writes the block without confirmation: 0 / −1.
int SaveSystemSettings();

}  // namespace tav
