// Holding off the user's input while a long run lets pending events through
// (status line, progress): mouse, keyboard, wheel and touch input and a close
// asked for by the window system are dropped for every window of the
// program, so no second command can start inside the running one. Painting,
// timers and events sent by the program itself go on. A modal dialog that
// opens while input is held (a message of the run) takes input as usual, so
// the user can answer it.
#pragma once

namespace moxtn {

// on: from now the user's input is dropped; off: it is taken again. Calls
// pair up (the core counts nested runs and calls once per outer run).
void HoldUserInput(bool on);
// Whether input is held now.
bool UserInputHeld();
// Makes the frame's hook for long runs hold input through HoldUserInput.
void InstallInputHold();

}  // namespace moxtn
