#pragma once

#include "base/streams/container_settings.h"
#include "base/streams/file_problem.h"

#include <QString>

#include <functional>

class CStream;

// Writes the file at path through a container stream of the given mode:
// `fill` writes the content into the stream and returns whether it could.
// The previous file is replaced only by a complete new file flushed to disk;
// on any failure it stays as it was, no temporary file is left and false is
// returned with the reason in problem (left empty when fill declined) and,
// for callers that choose their own words, its kind in failure.
bool WriteContainerFile(const QString& path, int containerMode, const ContainerSettings& settings,
                        const std::function<bool(CStream&)>& fill, QString* problem,
                        FileProblem* failure = nullptr);
