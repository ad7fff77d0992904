#include "displays/terminal/PicturePlacement.h"

#include <algorithm>

#include "displays/terminal/PictureScaling.h"
#include "displays/terminal/QuadrantFrame.h"

namespace nimbra {

std::optional<CellPicture> placePicture(int columns, int rows, int pixelWidth, int pixelHeight, PixelSize limit) {
    if (columns <= 0 || rows <= 1) return std::nullopt;
    int cellWidth = pixelWidth / columns, cellHeight = pixelHeight / rows;
    if (cellWidth == 0 || cellHeight == 0) return std::nullopt;
    int areaWidth = cellWidth * columns, areaHeight = cellHeight * (rows - 1);
    // The offset into the first cell is at most a cell less one pixel: kept free within
    // the limit, so that offset and picture fit it wherever the picture starts.
    PictureArea fitted = fitMonitorShape(std::min(areaWidth, limit.width - (cellWidth - 1)),
                                         std::min(areaHeight, limit.height - (cellHeight - 1)));
    if (fitted.width < kQuadrantPixelsAcross || fitted.height < kQuadrantPixelsDown) return std::nullopt;
    int left = (areaWidth - fitted.width) / 2, top = (areaHeight - fitted.height) / 2;
    return CellPicture{top / cellHeight, left / cellWidth, left % cellWidth, top % cellHeight, fitted.width, fitted.height};
}

}  // namespace nimbra
