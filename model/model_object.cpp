// model_object.cpp -- objects of a model, found or created by id, and their triangles
#include "model/model.h"

void ModelObject::AddTriangle(const ModelTriangle& triangle)
{
    triangles.push_back(std::make_unique<ModelTriangle>(triangle));
}

int Model::FindOrAddObject(int id)
{
    for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i]->id == id) {
            return static_cast<int>(i);
        }
    }
    auto object = std::make_unique<ModelObject>();
    object->id = id;
    objects.push_back(std::move(object));
    return static_cast<int>(objects.size() - 1);
}

void Model::AddTriangle(const ModelTriangle& triangle, int id)
{
    objects[FindOrAddObject(id)]->AddTriangle(triangle);
}
