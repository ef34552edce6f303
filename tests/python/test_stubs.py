"""The type stubs beside the package against the package itself, and its help.

The stubs are the ones next to the imported modules: those the build copied
and cmake --install installs."""

import ast
import doctest
import importlib
import inspect
import pathlib
import pydoc

import numpy as np
import pytest

import kovra

CALENDAR_MODULES = ["egyptian", "alexandrian", "coptic", "armenian", "ethiopian", "julian", "gregorian"]
MODULES = ["kovra"] + [f"kovra.{name}" for name in CALENDAR_MODULES]


def stub_of(module):
    path = pathlib.Path(module.__file__).with_suffix(".pyi")
    assert path.is_file(), f"no stub {path.name} beside {module.__name__}"
    return path, ast.parse(path.read_text(), filename=str(path))


def public(names):
    return {name for name in names if not name.startswith("_")}


def stub_names(body):
    """The names a stub's module or class body gives its users: definitions,
    annotated and assigned names, and imports re-exported as `import x as x`."""
    names = set()
    for node in body:
        if isinstance(node, (ast.FunctionDef, ast.ClassDef)):
            names.add(node.name)
        elif isinstance(node, ast.AnnAssign) and isinstance(node.target, ast.Name):
            names.add(node.target.id)
        elif isinstance(node, ast.Assign):
            names.update(target.id for target in node.targets if isinstance(target, ast.Name))
        elif isinstance(node, (ast.Import, ast.ImportFrom)):
            names.update(alias.asname for alias in node.names if alias.asname == alias.name)
    return public(names)


def test_the_package_is_marked_typed():
    assert (pathlib.Path(kovra.__file__).parent / "py.typed").is_file()


@pytest.mark.parametrize("name", MODULES)
def test_every_public_name_has_a_stub_and_every_stub_a_name(name):
    module = importlib.import_module(name)
    _, tree = stub_of(module)
    assert stub_names(tree.body) == public(dir(module))
    stub_all = next(node.value for node in tree.body
                    if isinstance(node, ast.Assign) and node.targets[0].id == "__all__")
    assert ast.literal_eval(stub_all) == list(module.__all__)


def a_date_error():
    with pytest.raises(kovra.DateError) as caught:
        kovra.convert("Tybi", 40, "139 AD")
    return caught.value


@pytest.mark.parametrize("name,instance", [("DateError", a_date_error), ("Record", lambda: kovra.read("Tybi", 17, "139"))])
def test_every_public_member_of_a_class_has_a_stub(name, instance):
    _, tree = stub_of(kovra)
    (stub,) = [node for node in tree.body if isinstance(node, ast.ClassDef) and node.name == name]
    cls = getattr(kovra, name)
    runtime = set(vars(cls)) | set(getattr(instance(), "__dict__", {}))
    # The dunder methods a stub gives are checked by their signatures below.
    assert stub_names(stub.body) == public(runtime)


def stub_functions(tree):
    """(qualified name, definition) of each function in a stub, overloads each."""
    for node in tree.body:
        if isinstance(node, ast.FunctionDef):
            yield node.name, node
        elif isinstance(node, ast.ClassDef):
            for member in node.body:
                if isinstance(member, ast.FunctionDef):
                    yield f"{node.name}.{member.name}", member


def stub_parameters(definition):
    """Each parameter as (name, kind, has a default), as inspect names them."""
    args = definition.args
    positional = args.posonlyargs + args.args
    defaults = [False] * (len(positional) - len(args.defaults)) + [True] * len(args.defaults)
    kinds = [inspect.Parameter.POSITIONAL_ONLY] * len(args.posonlyargs) + \
        [inspect.Parameter.POSITIONAL_OR_KEYWORD] * len(args.args)
    parameters = [(a.arg, kind, d) for a, kind, d in zip(positional, kinds, defaults)]
    if args.vararg:
        parameters.append((args.vararg.arg, inspect.Parameter.VAR_POSITIONAL, False))
    parameters += [(a.arg, inspect.Parameter.KEYWORD_ONLY, d is not None)
                   for a, d in zip(args.kwonlyargs, args.kw_defaults)]
    if args.kwarg:
        parameters.append((args.kwarg.arg, inspect.Parameter.VAR_KEYWORD, False))
    return parameters


@pytest.mark.parametrize("name", MODULES)
def test_the_stubs_signatures_are_the_functions(name):
    module = importlib.import_module(name)
    _, tree = stub_of(module)
    for qualified, definition in stub_functions(tree):
        function = module
        for part in qualified.split("."):
            function = getattr(function, part)
        runtime = [(p.name, p.kind, p.default is not inspect.Parameter.empty)
                   for p in inspect.signature(function).parameters.values()]
        assert stub_parameters(definition) == runtime, qualified


@pytest.mark.parametrize("name", MODULES)
def test_the_stubs_annotations_name_what_exists(name):
    # Run as Python, a stub evaluates each annotation: a misspelt type or
    # a name never imported raises here.
    module = importlib.import_module(name)
    path, tree = stub_of(module)
    exec(compile(tree, str(path), "exec"), {"__name__": "kovra_stub", "__package__": "kovra"})


ONE_DAY = 1772028
RETURN_TYPES = [  # the stubs' overloads: whole numbers in, an int or ints out; an array in, arrays out
    ("to_jdn", (887, 1, 1), int),
    ("to_jdn", (np.int64(887), np.int32(1), np.uint8(1)), int),
    ("to_jdn", (np.array([887, 888]), 1, 1), np.ndarray),
    ("to_jdn", (887, [1, 2], 1), np.ndarray),
    ("from_jdn", (ONE_DAY,), int),
    ("from_jdn", (np.int64(ONE_DAY),), int),
    ("from_jdn", (np.array([[ONE_DAY]]),), np.ndarray),
    ("from_jdn", ([ONE_DAY, ONE_DAY + 1],), np.ndarray),
]


@pytest.mark.parametrize("function,args,kind", RETURN_TYPES)
def test_the_calendar_functions_return_what_the_overloads_say(function, args, kind):
    result = getattr(kovra.egyptian, function)(*args)
    parts = result if function == "from_jdn" else (result,)
    assert function != "from_jdn" or (isinstance(result, tuple) and len(result) == 3)
    for part in parts:
        assert type(part) is kind
        assert kind is int or part.dtype == np.int64


def test_help_of_to_jdn_names_its_parameters_its_return_and_its_errors():
    text = pydoc.render_doc(kovra.egyptian.to_jdn, renderer=pydoc.plaintext)
    assert "function to_jdn in module kovra.egyptian" in text
    assert "to_jdn(year, month, day)\n" in text
    for words in ("year : int or array of ints", "month : int or array of ints", "day : int or array of ints",
                  "era of Nabonassar", "Returns", "int64 array", "kovra.DateError", "no-such-day"):
        assert words in text


def public_functions():
    for name in MODULES:
        module = importlib.import_module(name)
        for member in sorted(public(dir(module))):
            value = getattr(module, member)
            if inspect.isfunction(value):
                yield f"{name}.{member}", value


@pytest.mark.parametrize("name,function", list(public_functions()))
def test_every_public_function_documents_its_parameters_and_its_return(name, function):
    doc = inspect.getdoc(function)
    assert doc and doc.splitlines()[0].endswith("."), name
    for parameter in inspect.signature(function).parameters:
        assert parameter in doc, f"{name} does not say what {parameter} is"
    assert "Returns" in doc, name


@pytest.mark.parametrize("name", MODULES)
def test_the_examples_in_the_help_are_the_answers(name):
    module = importlib.import_module(name)
    docs = [(name, module.__doc__)] + [(qualified, function.__doc__) for qualified, function in public_functions()
                                       if function.__module__ == name]
    parser, runner = doctest.DocTestParser(), doctest.DocTestRunner(optionflags=doctest.NORMALIZE_WHITESPACE)
    examples = 0
    for qualified, doc in docs:
        test = parser.get_doctest(doc or "", {"kovra": kovra}, qualified, None, 0)
        examples += len(test.examples)
        assert runner.run(test, out=lambda _: None).failed == 0, qualified
    assert examples > 0, name
