#pragma once

// The kinds of message the program puts in front of the user.
enum class MessageKind {
    MessageDialog, // message dialog with one button
    PlainMessage,  // plain message box with OK, no icon
    Confirmation,  // yes/no dialog
    Warning,       // message box with a warning icon
    Error,         // message box with an error icon
    YesNoCancel,   // question box with yes, no and cancel
    InputBox,      // one line of text
    PasswordBox,   // one line of text shown as '*'
};
