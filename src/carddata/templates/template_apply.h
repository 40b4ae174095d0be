#pragma once

#include "model/document/card_document.h"

#include <QString>

#include <functional>

class COrvikMultiDoc;

// How a template's objects join the card: the program merges them with the
// personal information layer's ApplyTemplate; AppendTemplateObjects simply
// adds them.
using TemplateMerge = std::function<void(COrvikDoc& card, COrvikDoc::ObjectList objects)>;

// Adds the objects on top of the card's, as one undoable step.
void AppendTemplateObjects(COrvikDoc& card, COrvikDoc::ObjectList objects);

// Applies the template file at path to the design's active card: the
// design's TemplatePath becomes path (also when the file cannot be read),
// then the objects of the template's first card, whose details the card
// takes, are merged in. A template that cannot be read changes nothing on
// the card; false then.
bool ApplyTemplateFile(COrvikMultiDoc& design, const QString& path, const TemplateMerge& merge);
