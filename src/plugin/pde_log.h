// Diagnostics for the system log (PDELog, PDEProlog, PDEEpilog) and for a stream (MyLog), with
// the formatting step they share.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

namespace tk {
class Object;
}

// Writes "LOG self(<description>): <format, args>" as one line to the system log.
void PDELog(const tk::Object* self, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Writes "BEGIN self(<description>) <format, args>" as one line to the system log.
void PDEProlog(const tk::Object* self, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Writes "END self(<description>) <format, args>" as one line to the system log.
void PDEEpilog(const tk::Object* self, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Formats, converts to the locale's text encoding ("?" for what it lacks), writes and flushes.
void MyLog(std::FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The line the system-log functions write: `opening` ("LOG", "BEGIN", "END") with the object's
// description, then the caller's format filled with `args`. The description is text, never format.
std::string pdeLogLine(const char* opening, const tk::Object* self, const char* format, std::va_list args)
    __attribute__((format(printf, 3, 0)));
// `text` (UTF-8) in the current locale's encoding, with "?" for each character it cannot hold.
std::string textInLocaleEncoding(const std::string& text);
