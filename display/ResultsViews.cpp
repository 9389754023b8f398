#include "ResultsViews.h"

namespace trophnet {

const ViewRow* FindResultsView(std::string_view name)
{
    // Each group of pages adds its table here.
    for (const std::vector<ViewRow>* table : {&FugacityConcentrationViews()})
        for (const ViewRow& row : *table)
            if (name == row.view)
                return &row;
    return nullptr;
}

}  // namespace trophnet
