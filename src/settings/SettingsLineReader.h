#pragma once

// The line reader the settings parser calls: like fgets on a FILE*, but a line longer than the buffer is
// read to its end and handed on as one line that does not parse, so that no part of it is taken for a
// line of its own.
char* readWholeSettingsLine(char* buffer, int size, void* stream);
