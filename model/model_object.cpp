// model_object.cpp -- objects of a model, found or created by id, and their triangles
#include "model/model.h"

void ModelObject::AddTriangle(const ModelTriangle& triangle)
{
    triangles.push_back(std::make_unique<ModelTriangle>(triangle));
}

namespace {

bool Names(const ObjectArray<ModelObject>& objects, int index, int id)
{
    // The bound is tested first, so an index left from a longer array is never used to read.
    return index < int(objects.size()) && objects[size_t(index)]->id == id;
}

}  // namespace

int Model::FindOrAddObject(int id)
{
    auto at = m_objectIndex.find(id);
    // Differing counts reveal objects appended or cleared from outside; with equal counts, a found
    // entry must still lead to an object of this id.
    if (m_objectIndex.size() != objects.size() || (at != m_objectIndex.end() && !Names(objects, at->second, id))) {
        m_objectIndex.clear();
        // Going backwards, ids 1, 500, 1 store index 2 for id 1, then overwrite it with 0.
        for (size_t i = objects.size(); i-- > 0;) {
            m_objectIndex[objects[i]->id] = static_cast<int>(i);  // the first of equal ids wins
        }
        // Clearing the map invalidated the earlier iterator.
        at = m_objectIndex.find(id);
    }
    if (at == m_objectIndex.end()) {
        auto object = std::make_unique<ModelObject>();
        object->id = id;
        objects.push_back(std::move(object));
        at = m_objectIndex.emplace(id, static_cast<int>(objects.size() - 1)).first;
    }
    return at->second;
}

void Model::AddTriangle(const ModelTriangle& triangle, int id)
{
    // An id's first triangle creates its object.
    objects[FindOrAddObject(id)]->AddTriangle(triangle);
}
