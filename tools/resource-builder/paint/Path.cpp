/*
 * Builds, reads, measures and transforms outlines. A Path is two lists: steps, and the points they
 * use up in order, one for a move or a line, three for a curve and none for a close. Code that
 * adds a step must add just that many points, because appendTo walks both lists together when it
 * hands them to cairo. Arcs are stored as curves, so a transform needs to touch nothing but the
 * points.
 */
#include "paint/Path.h"

#include <charconv>
#include <cmath>

#include "Support.h"

namespace builder {
namespace {

/// Adds an arc of the ellipse with the given radii, whose axes are turned by `tilt`.
void addArc(Path& path, Point centre, Point radii, double tilt, double from, double sweep) {
    // A curve spans a quarter turn at most. The tiny subtraction keeps rounding from adding a
    // piece, so a full turn gives 4.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (PI / 2) - 1e-9)));
    const double step = sweep / pieces;
    // The handle length with which a cubic curve follows a circle closely: about 0.552 of the
    // radius for a quarter turn.
    const double handle = 4.0 / 3 * std::tan(step / 4);
    // The point at `angle`, moved on along the tangent by `along`. Since only curves are added,
    // the path must already stand at the arc's start.
    const auto point = [&](double angle, double along) {
        const double x = radii.x * (std::cos(angle) - along * std::sin(angle));
        const double y = radii.y * (std::sin(angle) + along * std::cos(angle));
        return Point{centre.x + x * std::cos(tilt) - y * std::sin(tilt),
                     centre.y + x * std::sin(tilt) + y * std::cos(tilt)};
    };
    for (int i = 0; i < pieces; ++i, from += step) {
        // NOLINTNEXTLINE(readability-suspicious-call-argument): an angle, then how far along its tangent
        path.curveTo(point(from, handle), point(from + step, -handle), point(from + step, 0));
    }
}

class SvgPathReader {
public:
    // Keeps pointers into the string, which must outlive the reader.
    explicit SvgPathReader(const std::string& data) : next_(data.data()), end_(next_ + data.size()) {}

    Path read() {
        char command = 0;
        while (skipBlanks()) {
            if (std::isalpha(static_cast<unsigned char>(*next_))) {
                command = *next_++;
            } else if (std::toupper(command) == 'M') {
                // More pairs of numbers after a move are lines, relative ones if the move was.
                command = command == 'M' ? 'L' : 'l';
            } else if (std::toupper(command) == 'Z') {
                // A close takes no numbers, so repeating it would never get past the one that
                // follows. Command 0 makes run throw instead.
                command = 0;
            }
            // Lower-case commands count from where the pen stands now. It is noted once per
            // command, so the handles and the end of a curve share one origin.
            origin_ = std::islower(command) ? pen_ : Point{};
            run(static_cast<char>(std::toupper(command)));
        }
        return path_;
    }

private:
    void run(char command) {
        // S and T continue the last curve by mirroring its control point at the pen: a control at
        // 8, 2 and the pen at 10, 4 give 12, 6. After any other kind of command the pen itself
        // serves.
        const bool smooth =
            (command == 'S' && (last_ == 'C' || last_ == 'S')) || (command == 'T' && (last_ == 'Q' || last_ == 'T'));
        const Point mirrored = smooth ? Point{2 * pen_.x - control_.x, 2 * pen_.y - control_.y} : pen_;
        switch (command) {
            case 'M': path_.moveTo(start_ = pen_ = point()); break;
            case 'L': path_.lineTo(pen_ = point()); break;
            case 'H': path_.lineTo(pen_ = {origin_.x + number(), pen_.y}); break;
            case 'V': path_.lineTo(pen_ = {pen_.x, origin_.y + number()}); break;
            case 'C': cubic(point()); break;
            case 'S': cubic(mirrored); break;
            case 'Q': quadratic(point()); break;
            case 'T': quadratic(mirrored); break;
            case 'A': arc(); break;
            // The pen goes back to the start of the subpath, and the move lets commands without an
            // M of their own go on from there.
            case 'Z': path_.close().moveTo(pen_ = start_); break;
            default: throw Error("bad command in a path");
        }
        last_ = command;
    }

    void cubic(Point first) {
        control_ = point();
        pen_ = point();
        path_.curveTo(first, control_, pen_);
    }

    // Raises the curve to a cubic, whose handles lie two thirds of the way from the ends to the
    // control: an end at 0 and a control at 3 give 2. control_ keeps the original control, since T
    // mirrors that one.
    void quadratic(Point control) {
        const auto handle = [&](Point end) { return Point{(end.x + 2 * control.x) / 3, (end.y + 2 * control.y) / 3}; };
        const Point first = handle(pen_);
        control_ = control;
        pen_ = point();
        path_.curveTo(first, handle(pen_), pen_);
    }

    void arc() {
        // Braces evaluate from left to right, so the x radius is read first; point() relies on the
        // same order.
        Point radii{std::abs(number()), std::abs(number())};
        const double tilt = number() * PI / 180;
        const bool large = flag();
        const bool clockwise = flag();
        const Point from = pen_;
        pen_ = point();

        // Half the chord, in the space where the ellipse is the unit circle.
        const double c = std::cos(tilt), s = std::sin(tilt), dx = (from.x - pen_.x) / 2, dy = (from.y - pen_.y) / 2;
        double x = (c * dx + s * dy) / radii.x, y = (c * dy - s * dx) / radii.y;
        const double half = std::hypot(x, y);
        // Half is 0 if the ends coincide, and infinite or not a number if a radius is 0. A line
        // takes the arc's place.
        if (!std::isnormal(half)) {
            path_.lineTo(pen_);
            return;
        }
        // Radii too small to span the chord grow until it is a diameter: radii of 5 with ends 20
        // apart give a half of 2 and become 10.
        if (half > 1) radii = {radii.x * half, radii.y * half}, x /= half, y /= half;
        // How far the centre lies from the chord's middle, in units of half the chord; the flags
        // choose the side. A half of 0.6 puts the centre 0.8 away. The max absorbs rounding when
        // half is 1.
        const double reach = (large == clockwise ? -1 : 1) * std::sqrt(std::max(0.0, 1 / (x * x + y * y) - 1));
        const double cx = reach * y, cy = -reach * x;
        const double first = std::atan2(y - cy, x - cx);
        double sweep = std::atan2(-y - cy, -x - cx) - first;
        // The difference of two angles can run the wrong way round. A clockwise arc that comes out
        // as -90 degrees becomes 270.
        if (clockwise != (sweep > 0)) sweep += clockwise ? 2 * PI : -2 * PI;
        addArc(path_,
               {pen_.x + dx + c * cx * radii.x - s * cy * radii.y, pen_.y + dy + s * cx * radii.x + c * cy * radii.y},
               radii, tilt, first, sweep);
    }

    // A plus sign is skipped as well, because from_chars does not accept one.
    bool skipBlanks() {
        while (next_ < end_ && (*next_ == ' ' || *next_ == ',' || *next_ == '+')) ++next_;
        return next_ < end_;
    }

    // Reading stops at the first character that cannot belong to the number, so "1-2" and "0.5.5"
    // each give two numbers without a blank between them. At the end of the data it throws.
    double number() {
        skipBlanks();
        double value = 0;
        const auto [rest, fault] = std::from_chars(next_, end_, value);
        if (fault != std::errc()) throw Error("bad number in a path");
        next_ = rest;
        return value;
    }

    // Takes a single character, since flags may be written without blanks: "0110" is 0, 1 and then
    // the number 10.
    bool flag() { return skipBlanks() && *next_++ == '1'; }
    Point point() { return {origin_.x + number(), origin_.y + number()}; }

    const char* next_;
    const char* end_;
    Path path_;
    Point pen_, start_, origin_, control_;
    char last_ = 0;
};

}  // namespace

Path Path::rectangle(Box box, double radius) {
    if (radius <= 0) return polygon({box.at(0, 0), box.at(1, 0), box.at(1, 1), box.at(0, 1)});
    // Larger radii would make the corners overlap.
    radius = std::min(radius, box.side() / 2);
    const Box centres = box.inset(radius);
    Path path;
    path.moveTo({box.x, centres.y});
    double angle = PI;
    for (Point centre : {centres.at(0, 0), centres.at(1, 0), centres.at(1, 1), centres.at(0, 1)}) {
        // Draws the straight side and brings the path to where the next corner's arc begins. The
        // first one has no length, as the path starts there.
        path.lineTo({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
        addArc(path, centre, {radius, radius}, 0, angle, PI / 2);
        angle += PI / 2;
    }
    return path.close();
}

Path Path::ellipse(Box box) {
    Path path;
    addArc(path.moveTo(box.at(1, 0.5)), box.centre(), {box.w / 2, box.h / 2}, 0, 0, 2 * PI);
    return path.close();
}

Path Path::polygon(const std::vector<Point>& corners) {
    Path path;
    for (Point corner : corners) path.steps_.empty() ? path.moveTo(corner) : path.lineTo(corner);
    return path.close();
}

// Goes clockwise from the top, with tips on the ellipse inside the box and the corners between
// them at `waist` of that distance: a waist of 0.5 puts them 0.25 of the box from the centre.
Path Path::star(Box box, int points, double waist) {
    std::vector<Point> corners;
    for (int i = 0; i < 2 * points; ++i) {
        const double reach = (i % 2 ? waist : 1) / 2;
        corners.push_back(box.at(0.5 + reach * std::sin(i * PI / points), 0.5 - reach * std::cos(i * PI / points)));
    }
    return polygon(corners);
}

Path Path::parse(const std::string& data) {
    return SvgPathReader(data).read();
}

Path Path::currentOf(cairo_t* cairo) {
    cairo_path_t* source = cairo_copy_path(cairo);
    Path path;
    // A step's length counts its header too, so its points are the entries from 1 up to the
    // length.
    for (int i = 0; i < source->num_data; i += source->data[i].header.length) {
        path.steps_.push_back(source->data[i].header.type);
        for (int k = 1; k < source->data[i].header.length; ++k) {
            path.points_.push_back({source->data[i + k].point.x, source->data[i + k].point.y});
        }
    }
    cairo_path_destroy(source);
    return path;
}

Path& Path::moveTo(Point to) {
    steps_.push_back(CAIRO_PATH_MOVE_TO);
    points_.push_back(to);
    return *this;
}

Path& Path::lineTo(Point to) {
    steps_.push_back(CAIRO_PATH_LINE_TO);
    points_.push_back(to);
    return *this;
}

Path& Path::curveTo(Point first, Point second, Point to) {
    steps_.push_back(CAIRO_PATH_CURVE_TO);
    points_.insert(points_.end(), {first, second, to});
    return *this;
}

Path& Path::close() {
    steps_.push_back(CAIRO_PATH_CLOSE_PATH);
    return *this;
}

Path& Path::add(const Path& other) {
    steps_.insert(steps_.end(), other.steps_.begin(), other.steps_.end());
    points_.insert(points_.end(), other.points_.begin(), other.points_.end());
    return *this;
}

// Cairo measures a path regardless of the surface's size, so an empty surface will do. A path
// without steps gives a box of zeros.
Box Path::bounds() const {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 0, 0);
    cairo_t* cairo = cairo_create(surface);
    appendTo(cairo);
    double left = 0, top = 0, right = 0, bottom = 0;
    cairo_path_extents(cairo, &left, &top, &right, &bottom);
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    return {left, top, right - left, bottom - top};
}

// Stretches both directions on their own; `from` needs a width and a height other than 0. From x =
// 10 and 20 wide to x = 0 and 40 wide, the scale is 2 and the shift -20, so 10 goes to 0 and 30 to
// 40.
Path Path::mapped(Box from, Box to) const {
    const double sx = to.w / from.w, sy = to.h / from.h;
    return transformed({sx, 0, 0, sy, to.x - from.x * sx, to.y - from.y * sy});
}

Path Path::fitted(Box box) const {
    const Box own = bounds();
    // The smaller scale keeps the proportions and lets both sides fit.
    const double scale = std::min(box.w / own.w, box.h / own.h);
    return mapped(own, Box::around(box.centre(), own.w * scale, own.h * scale));
}

Path Path::turned(Point centre, double radians) const {
    const double c = std::cos(radians), s = std::sin(radians);
    // The centre goes to the origin, and the matrix turns the path and moves it back. With y
    // pointing down, a positive angle turns clockwise.
    return moved(-centre.x, -centre.y).transformed({c, s, -s, c, centre.x, centre.y});
}

Path Path::transformed(const cairo_matrix_t& matrix) const {
    Path path = *this;
    for (Point& point : path.points_) cairo_matrix_transform_point(&matrix, &point.x, &point.y);
    return path;
}

// Adds to cairo's current path without clearing it, so a caller can join several paths before
// filling.
void Path::appendTo(cairo_t* cairo) const {
    const Point* p = points_.data();
    for (cairo_path_data_type_t step : steps_) {
        if (step == CAIRO_PATH_CLOSE_PATH) {
            cairo_close_path(cairo);
        } else if (step == CAIRO_PATH_CURVE_TO) {
            cairo_curve_to(cairo, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
            p += 3;
        } else {
            (step == CAIRO_PATH_MOVE_TO ? cairo_move_to : cairo_line_to)(cairo, p->x, p->y);
            ++p;
        }
    }
}

}  // namespace builder
