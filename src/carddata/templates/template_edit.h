#pragma once

class COrvikDoc;

// kCommandTemplateEditMode on the card shown in the active design view: template edit
// mode is inverted (what shows the mode hears of it first), then every
// unnamed object of that card is named "_tmpl" when the mode is now on, or
// every "_tmpl" object of it loses its name when the mode is now off. The
// design's other cards keep their names.
void ToggleTemplateEditMode(COrvikDoc& card);
