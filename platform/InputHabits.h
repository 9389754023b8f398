// Habits of Qt's input controls that the program's boxes must not have,
// switched off for the whole program in one place: a wheel turn over a
// combo box, a spin box or a slider changes its choice (and a combo box
// reports that as a pick from its list), and a wheel turn over any control
// that takes the focus on a wheel takes it, out of the box the user is
// typing in.
//
// With the habits off, a wheel turn never changes a choice, focused box or
// not: the event goes on to what lies under the control, so a scroll area
// around it scrolls. Picks are made from the list or with the arrow keys.
// A wheel turn never moves the keyboard focus.
#pragma once

namespace platform {

// Installs the habits' filter on the running application, once; controls
// made later are covered too. The program calls it at start-up and every
// dialog window when it is made, so a test that builds a window has it.
void InstallInputHabits();

}  // namespace platform
