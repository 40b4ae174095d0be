#pragma once

#include <QStringList>

class COrvikRegistry;

// How many design files the list of recent files holds.
inline constexpr int kMostRecentFiles = 6;

// The design files opened or saved last, latest first, as kept in the
// settings store.
QStringList RecentFiles(const COrvikRegistry& registry);
// Puts path (made absolute) at the head of the list, once, and drops what
// falls beyond kMostRecentFiles.
void NoteRecentFile(COrvikRegistry& registry, const QString& path);
// Takes path off the list.
void ForgetRecentFile(COrvikRegistry& registry, const QString& path);
