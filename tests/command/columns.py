"""How a JSON object of kovra stands as the columns of its CSV: nested keys
joined in camel case (julian + monthName = julianMonthName), null as an
empty field, true and false as written, a list parted by ";", and a null
reign as its two empty columns. Shared by the checks of the formats."""


def flatten(value, prefix=""):
    out = {}
    for key, item in value.items():
        name = prefix + key[0].upper() + key[1:] if prefix else key
        if isinstance(item, dict):
            out.update(flatten(item, name))
        elif key == "reign" and item is None:
            out.update({name + "Name": "", name + "Year": ""})
        elif isinstance(item, list):
            out[name] = ";".join(item)
        else:
            out[name] = "" if item is None else str(item).lower() if isinstance(item, bool) else str(item)
    return out
