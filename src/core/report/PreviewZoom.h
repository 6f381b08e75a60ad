// The zoom steps of the print preview, within 25 and 150 percent.
#pragma once

namespace vrt {

inline constexpr double PreviewZoomMin = 25;
inline constexpr double PreviewZoomMax = 150;

inline double previewZoomIn(double zoom, double step) {
    if (zoom < PreviewZoomMax) zoom += step;
    return zoom > PreviewZoomMax ? PreviewZoomMax : zoom;
}

inline double previewZoomOut(double zoom, double step) {
    if (zoom > PreviewZoomMin) zoom -= step;
    return zoom < PreviewZoomMin ? PreviewZoomMin : zoom;
}

} // namespace vrt
