// model_marks.cpp -- from a line of a model file to the part, triangle or marker it is in the model
#include "tools/view/model_marks.h"

#include "model/object_ids.h"

namespace {

// Turns line numbers of a model file into marks to paint or a place to look at. A line is looked
// up among the triangles first and then among the line records, through the indexes that
// ViewedModel::IndexLines must have filled. MarkFinding passes its lines to MarkLine, which only
// ever adds to the marks it is given.
bool IsPart(int objectId) { return objectId >= kFirstPartId && objectId <= kLastPartId; }

// The pointer goes into viewed.triangles, so it holds only until that vector changes.
const TriangleLine* TriangleOn(const ViewedModel& viewed, int lineNumber)
{
    const auto at = viewed.triangleOfLine.find(lineNumber);
    return at == viewed.triangleOfLine.end() ? nullptr : &viewed.triangles[at->second];
}

const LineRecord* LineRecordOn(const ViewedModel& viewed, int lineNumber)
{
    const auto at = viewed.lineRecordOfLine.find(lineNumber);
    return at == viewed.lineRecordOfLine.end() ? nullptr : &viewed.lineRecords[at->second];
}

}  // namespace

void MarkFinding(const ViewedModel& viewed, int lineNumber, const std::vector<int>& lines, ModelMarks& marks)
{
    MarkLine(viewed, lineNumber, marks);
    for (const int line : lines) {
        MarkLine(viewed, line, marks);
    }
}

void MarkLine(const ViewedModel& viewed, int lineNumber, ModelMarks& marks)
{
    if (const TriangleLine* t = TriangleOn(viewed, lineNumber)) {
        if (IsPart(t->objectId)) {
            marks.parts.insert(t->objectId);
        } else {
            marks.triangleLines.insert(lineNumber);
        }
        return;
    }
    // Records with any other object id leave the marks as they were.
    if (const LineRecord* record = LineRecordOn(viewed, lineNumber)) {
        if (record->objectId == kSphereId) {
            marks.sphere = true;
        } else if (record->objectId == kGunMountId) {
            marks.gunLines.insert(lineNumber);
        }
    }
}

bool PlaceOfLine(const ViewedModel& viewed, int lineNumber, Vec3f& place)
{
    if (const TriangleLine* t = TriangleOn(viewed, lineNumber)) {
        const ModelVertex* v = t->triangle.v;
        // The mean of the corners: x values of 0, 3 and 6 give 3.
        place = {(v[0].position.x + v[1].position.x + v[2].position.x) / 3.0f,
                 (v[0].position.y + v[1].position.y + v[2].position.y) / 3.0f,
                 (v[0].position.z + v[1].position.z + v[2].position.z) / 3.0f};
        return true;
    }
    if (const LineRecord* record = LineRecordOn(viewed, lineNumber)) {
        place = record->line.start;
        return true;
    }
    // place still holds whatever the caller put there.
    return false;
}
