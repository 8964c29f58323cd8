// Holding the user's input off during a long run: the windows install
// FrameHooks().holdUserInput (frame/InputHold.cpp), and a run that keeps
// the program busy (a season compile) holds a UserInputHold while it works.
#pragma once

// Announces a long run to the windows: while one is alive, user input to the
// program's windows is held off (the status line still paints). Nested runs
// count as one.
class UserInputHold {
public:
    UserInputHold();
    ~UserInputHold();
    UserInputHold(const UserInputHold&) = delete;
    UserInputHold& operator=(const UserInputHold&) = delete;
    static bool Active();
};
