#pragma once

class COrvikDoc;

// Fills an empty card with the benchmarks' 500 objects: 200 texts in
// several faces, sizes and directions, 120 rectangles and ellipses, 60 lines,
// 100 polygons with curved edges and 20 typed bezier paths, each with line
// styles and solid or hatch fills. The same card every time.
void FillSampleCard(COrvikDoc& card);
