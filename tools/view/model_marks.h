// model_marks.h -- the parts, triangles and markers of a model that lines of its file name
#pragma once

#include "tools/view/viewed_model.h"

#include <set>

// What to paint in one colour over a model: a whole collision part, single triangles, gun records, the sphere.
struct ModelMarks {
    std::set<int> parts;          // object ids of collision parts
    std::set<int> triangleLines;  // triangles of other objects, by their line
    std::set<int> gunLines;       // gun records by their line, the ones the loader skipped included
    bool sphere = false;

    bool Empty() const { return parts.empty() && triangleLines.empty() && gunLines.empty() && !sphere; }
};

// Adds what the record on lineNumber belongs to: a part's triangle marks the whole part. A line that
// holds no record of the model adds nothing.
void MarkLine(const ViewedModel& viewed, int lineNumber, ModelMarks& marks);

// MarkLine for the finding's line and every other line it is about.
void MarkFinding(const ViewedModel& viewed, int lineNumber, const std::vector<int>& lines, ModelMarks& marks);

// Where the record on lineNumber lies, in model coordinates: a triangle's centre, a marker's start.
// False when the line holds no record of the model.
bool PlaceOfLine(const ViewedModel& viewed, int lineNumber, Vec3f& place);
