// viewed_model.h -- one model of the scene as the game's loader read it, with the file line of every record
#pragma once

#include "model/model.h"
#include "tools/check/scene_check.h"

#include <unordered_map>
#include <vector>

// A line record as read; the loader keeps only the sphere and gun markers, and skips a gun without a direction.
struct LineRecord {
    ModelLine line;
    int kind = 0;
    int objectId = 0;
    int lineNumber = 0;
};

struct ViewedModel {
    Model model;
    std::vector<TriangleLine> triangles;
    std::vector<LineRecord> lineRecords;
    // Where the record of each line is, so that marking many findings costs one look-up each.
    std::unordered_map<int, size_t> triangleOfLine;
    std::unordered_map<int, size_t> lineRecordOfLine;

    // Fills the two indexes once the model is loaded.
    void IndexLines();
};

// The farthest any triangle vertex or the bounding sphere reaches from the model's origin.
float ReachOf(const ViewedModel& viewed);
