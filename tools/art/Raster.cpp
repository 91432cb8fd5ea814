/*
 * Turns paths into coverage planes and computes Euclidean distance fields and blurs over them, all
 * on row-major float grids. A distance field runs a one-dimensional squared transform down every
 * column and then along every row, which together give the squared two-dimensional distance, with
 * separate pixel spacings per axis. A blur repeats a horizontal then a vertical running-sum pass
 * three times. withUniformWinding flattens a path and re-orients each outline so overlapping
 * pieces fill as one.
 */
#include "Raster.h"

#include <limits>

namespace art::raster
{
    FloatPlane coverage (const juce::Path& path, int width, int height)
    {
        // A single-channel image holds only alpha, so filling white leaves the anti-aliased
        // coverage as one byte per pixel.
        juce::Image image (juce::Image::SingleChannel, width, height, true);

        {
            juce::Graphics g (image);
            g.setColour (juce::Colours::white);
            g.fillPath (path);
        }

        FloatPlane plane (width, height);
        const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                plane.at (x, y) = (float) *data.getPixelPointer (x, y) / 255.0f;

        return plane;
    }

    namespace
    {
        // Marks pixels with no seed; it must exceed any real squared distance.
        constexpr double far = 1.0e20;

        /** One-dimensional squared distance transform of sampled function f (the lower
            envelope of parabolas), with samples `spacing` apart. */
        void transformLine (const std::vector<double>& f, double spacing, std::vector<double>& d,
                            std::vector<int>& v, std::vector<double>& z)
        {
            const auto n = (int) f.size();
            const auto s2 = spacing * spacing;
            int k = 0;
            v[0] = 0;
            // v lists the samples whose parabolas form the lower envelope so far, and z[k] to z[k
            // + 1] is the range where parabola v[k] is lowest, so z needs one more slot than v.
            z[0] = -far;
            z[1] = far;

            for (int q = 1; q < n; ++q)
            {
                double s = 0.0;

                for (;;)
                {
                    const auto p = v[(size_t) k];
                    // s is where the parabola rooted at q, f[q] + s2(x − q)², meets the one at
                    // v[k]; if that lies left of where v[k] starts being lowest, v[k] is hidden
                    // and dropped.
                    s = ((f[(size_t) q] + s2 * q * q) - (f[(size_t) p] + s2 * p * p)) / (2.0 * s2 * (q - p));

                    if (s > z[(size_t) k])
                        break;

                    --k;
                }

                ++k;
                v[(size_t) k] = q;
                z[(size_t) k] = s;
                z[(size_t) k + 1] = far;
            }

            k = 0;

            // Walks the envelope left to right and reads off, for each q, the parabola lowest
            // there.
            for (int q = 0; q < n; ++q)
            {
                while (z[(size_t) k + 1] < q)
                    ++k;

                const auto p = v[(size_t) k];
                d[(size_t) q] = s2 * (q - p) * (q - p) + f[(size_t) p];
            }
        }

        /** Distance from every pixel to the nearest pixel where `isSeed` holds. */
        template <typename Predicate>
        FloatPlane distanceToSeeds (const FloatPlane& mask, float spacingX, float spacingY, Predicate isSeed)
        {
            const auto w = mask.width, h = mask.height;
            const auto longest = (size_t) std::max (w, h);
            std::vector<double> grid ((size_t) (w * h));
            std::vector<double> f (longest), d (longest), z (longest + 1);
            std::vector<int> v (longest);

            // Seeds get 0 and every other pixel far, so the transform yields the squared distance
            // to the nearest seed.
            for (int i = 0; i < w * h; ++i)
                grid[(size_t) i] = isSeed (mask.values[(size_t) i]) ? 0.0 : far;

            f.resize ((size_t) h);
            d.resize ((size_t) h);

            for (int x = 0; x < w; ++x)
            {
                for (int y = 0; y < h; ++y)
                    f[(size_t) y] = grid[(size_t) (y * w + x)];

                transformLine (f, spacingY, d, v, z);

                for (int y = 0; y < h; ++y)
                    grid[(size_t) (y * w + x)] = d[(size_t) y];
            }

            f.resize ((size_t) w);
            d.resize ((size_t) w);

            for (int y = 0; y < h; ++y)
            {
                for (int x = 0; x < w; ++x)
                    f[(size_t) x] = grid[(size_t) (y * w + x)];

                transformLine (f, spacingX, d, v, z);

                for (int x = 0; x < w; ++x)
                    grid[(size_t) (y * w + x)] = d[(size_t) x];
            }

            FloatPlane result (w, h);

            for (int i = 0; i < w * h; ++i)
                result.values[(size_t) i] = (float) std::sqrt (std::min (grid[(size_t) i], 1.0e12));

            return result;
        }
    }

    FloatPlane distanceInside (const FloatPlane& mask, float spacingX, float spacingY)
    {
        // Seeds are the outside pixels, so inside pixels measure to the nearest outside pixel
        // centre; one just inside the edge gets a whole spacing, not zero.
        return distanceToSeeds (mask, spacingX, spacingY, [] (float c) { return c < 0.5f; });
    }

    FloatPlane distanceOutside (const FloatPlane& mask, float spacingX, float spacingY)
    {
        return distanceToSeeds (mask, spacingX, spacingY, [] (float c) { return c >= 0.5f; });
    }

    namespace
    {
        /** Running-sum box blur of `count` values `stride` apart, edges clamped. */
        template <typename T>
        void boxLine (T* data, int count, int stride, int radius, std::vector<T>& scratch)
        {
            if (radius <= 0 || count <= 1)
                return;

            // The line is copied because it is overwritten in place while the window still needs
            // the original values.
            scratch.resize ((size_t) count);

            for (int i = 0; i < count; ++i)
                scratch[(size_t) i] = data[(size_t) (i * stride)];

            // Reads past either end repeat the end value.
            const auto at = [&] (int i) { return scratch[(size_t) std::clamp (i, 0, count - 1)]; };
            const auto scale = 1.0f / (float) (2 * radius + 1);
            // at (0) × 0 gives a zero of type T, and the subtraction below is written as adding ×
            // −1, so T needs only addition and scaling by a float. With radius 2 each output is
            // the mean of 5 values, scale 0.2.
            T sum = at (0) * 0.0f;

            for (int i = -radius; i <= radius; ++i)
                sum += at (i);

            for (int i = 0; i < count; ++i)
            {
                data[(size_t) (i * stride)] = sum * scale;
                sum += at (i + radius + 1);
                sum += at (i - radius) * -1.0f;
            }
        }

        template <typename T>
        void blurGrid (T* data, int width, int height, int radiusX, int radiusY)
        {
            std::vector<T> scratch;

            // Three box passes per axis approximate a Gaussian; a radius of 0 leaves that axis
            // untouched.
            for (int pass = 0; pass < 3; ++pass)
            {
                for (int y = 0; y < height; ++y)
                    boxLine (data + (size_t) (y * width), width, 1, radiusX, scratch);

                for (int x = 0; x < width; ++x)
                    boxLine (data + (size_t) x, height, width, radiusY, scratch);
            }
        }
    }

    void blur (FloatPlane& plane, int radiusX, int radiusY)
    {
        blurGrid (plane.values.data(), plane.width, plane.height, radiusX, radiusY);
    }

    void blur (RgbBuffer& buffer, int radiusX, int radiusY)
    {
        blurGrid (buffer.pixels.data(), buffer.width, buffer.height, radiusX, radiusY);
    }

    juce::Path withUniformWinding (const juce::Path& path)
    {
        juce::Path result;
        std::vector<juce::Point<float>> outline;

        // Outlines with fewer than three points enclose nothing and are dropped.
        const auto flush = [&] {
            if (outline.size() >= 3)
            {
                double area = 0.0;

                for (size_t i = 0; i < outline.size(); ++i)
                {
                    const auto& a = outline[i];
                    const auto& b = outline[(i + 1) % outline.size()];
                    // Twice the signed area by the shoelace sum, including the edge from the last
                    // point back to the first; a negative sum means the outline runs the other way
                    // and is reversed. Every outline, a hole included, ends up turned the same
                    // way, so a hole fills rather than cutting out.
                    area += (double) a.x * b.y - (double) b.x * a.y;
                }

                if (area < 0.0)
                    std::reverse (outline.begin(), outline.end());

                result.startNewSubPath (outline.front());

                for (size_t i = 1; i < outline.size(); ++i)
                    result.lineTo (outline[i]);

                result.closeSubPath();
            }

            outline.clear();
        };

        // Curves are flattened to lines at most 0.05 units off, so the result holds only straight
        // segments.
        juce::PathFlatteningIterator it (path, {}, 0.05f);

        while (it.next())
        {
            // Each segment adds its end point; the outline's first point comes from the first
            // segment's start.
            if (outline.empty())
                outline.push_back ({ it.x1, it.y1 });

            outline.push_back ({ it.x2, it.y2 });

            if (it.closesSubPath || it.isLastInSubpath())
                flush();
        }

        // Takes in an outline the path left open at its end.
        flush();
        return result;
    }
}
