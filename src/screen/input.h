// Keys and the line editor, and the error pause of the command language.
#pragma once

namespace zelk {

// Teletype echo: writes at the cursor ignoring the console window, keeps the
// cell's attribute, scrolls the whole screen.
void bioschar(char ch);
// A key's character code, or its scan code for keys without one; codes
// 128..255 come out negative.
int read_key();
// The line editor: at most len characters; Enter ends, ESC gives the empty line.
void input(char* string, int len);
// A question on the page was answered with this key: a transcript shows it
// after the question.
void show_key_answer(int key);
// The error pause: " Hit [ESC]." until Esc, then the prompt is removed.
void hit_esc();

}  // namespace zelk
