.pragma library

// A setting command's parameters travel as a list of texts (from the tracker
// or a profile) into a page's set<CMD>, and back out of get<CMD> joined by
// ",". Most commands map their parameters one to one onto a list of the
// page's controls; these two functions do that mapping so each page function
// is one line. Each control keeps its own conversions and clamping (spin
// boxes clamp, combo boxes keep a value that matches no entry), so this
// file only moves values.
//
// A control is one of the project's components: a combo box (it has
// setCurrentValue), a check box (checked: "1" or "0"), a spin box (value) or
// a text field (text). A null in the list stands for a parameter the page
// handles itself: fill passes it over and read leaves its place empty.

function kindOf(control) {
    if (control === null || control === undefined)
        return "none"
    if (typeof control.setCurrentValue === "function")
        return "combo"
    if (typeof control.checked === "boolean")
        return "check"
    if (control.value !== undefined && control.text === undefined)
        return "spin"
    return "text"
}

// Shows one parameter in one control. A parameter the tracker did not send
// (undefined) leaves the control as it was.
function show(control, value) {
    if (value === undefined)
        return
    switch (kindOf(control)) {
    case "combo":
        control.setCurrentValue(value)
        break
    case "check":
        control.checked = String(value).trim() === "1"
        break
    case "spin":
        control.value = value
        break
    case "text":
        control.text = value
        break
    }
}

// The parameter one control stands for, as the tracker takes it.
function valueOf(control) {
    var value
    switch (kindOf(control)) {
    case "combo":
        value = control.currentValue
        break
    case "check":
        return control.checked ? "1" : "0"
    case "spin":
        value = control.value
        break
    case "text":
        value = control.text
        break
    default:
        return ""
    }
    return (value === undefined || value === null) ? "" : String(value)
}

// params[i] into controls[i]; a list shorter than the controls leaves the
// remaining controls as they were, and parameters beyond the controls are
// not looked at.
function fill(controls, params) {
    if (!params)
        return
    for (var i = 0; i < controls.length && i < params.length; ++i)
        show(controls[i], params[i])
}

// Every control's parameter, in order, joined by ",": always as many
// parameters as controls, whatever was filled.
function read(controls) {
    var values = []
    for (var i = 0; i < controls.length; ++i)
        values.push(valueOf(controls[i]))
    return values.join(",")
}
