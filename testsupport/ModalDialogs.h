// Driving modal dialogs from a test: the action runs once the dialog's own
// event loop has it on screen.
#pragma once

#include <functional>

// Runs Action on the next modal dialog as soon as it is open.
void OnNextModalDialog(std::function<void()> Action);
